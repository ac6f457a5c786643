# The update window dropping what a run of the automatic update came to (its outcome, and the
# words of a database file left untidied) must fail the build (support/compile_failure.cmake).
expect_failure(update_run update/tfmstk306.cpp "ignoring returned value of type [^ ]*autoupdate::RunResult[^ ]*, declared with attribute [^ ]*nodiscard"
               update/tfmstk306.cpp "result = autoupdate::runUpdate(" "autoupdate::runUpdate(")
