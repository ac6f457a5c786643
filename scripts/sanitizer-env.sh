# Sourced by scripts/sanitize.sh and scripts/fuzz.sh: the sanitizers' compile flags, and their
# run-time options (every leak counts, the suppressions as scripts/lsan-suppressions.txt says;
# the first undefined behaviour ends the run with its stack).
sanitizerFlags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
