# A kind of annuity or an axis fit added without its own handling where the annuity's formulas
# and the characteristic line's chart choose by it must fail the build
# (support/compile_failure.cmake).
expect_failure(annuity_kind calculators/annuity.cpp "Fifth[^ ]* not handled in switch" calculators/annuity.h
               "PresentBegin = 4 };" "PresentBegin = 4, Fifth = 5 };")
expect_failure(axis_fit calculators/tfrm301.cpp "Fourth[^ ]* not handled in switch" calculators/axis_fit.h
               "    TooNarrow,\n};" "    TooNarrow,\n    Fourth,\n};")
