# A scan's end added without its own handling must fail the build: in the scan, which
# ends the reading by how the stocks went, and in the scan page, which tells the user how
# the scan ended (support/compile_failure.cmake).
set(header signals/category_scan.h)
set(ends "    ReadNotEnded,")
set(oneMore "    Cancelled,\n    ReadNotEnded,")
expect_failure(scan signals/category_scan.cpp "Cancelled[^ ]* not handled in switch" ${header} "${ends}" "${oneMore}")
expect_failure(page signals/scan_page.cpp "Cancelled[^ ]* not handled in switch" ${header} "${ends}" "${oneMore}")
