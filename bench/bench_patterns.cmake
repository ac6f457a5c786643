quorvia_bench(bench_patterns SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_patterns.cpp LIBS quorvia_patterns_core)
