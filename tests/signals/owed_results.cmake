# The scan page dropping how a scan ended (the stock it stopped at and why, the rows it
# skipped) must fail the build (support/compile_failure.cmake).
expect_failure(scan signals/scan_page.cpp "ignoring returned value of type [^ ]*ScanOutcome[^ ]*, declared with attribute [^ ]*nodiscard"
               signals/scan_page.cpp "const ScanOutcome outcome = scanCategory(" "const ScanOutcome outcome{};\n    scanCategory(")
