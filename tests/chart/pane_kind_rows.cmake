# A pane kind added without its own row in the table of kinds must fail the build: a new
# kind with no row, past the count, or with another kind's row (support/compile_failure.cmake).
set(header chart/pane_kinds.h)
set(source chart/pane_kinds.cpp)
set(nine "MACD, OBV };")
set(ten "MACD, OBV, Tenth };")
set(obvRow "    case PaneKind::OBV:")
set(sharedRow "    case PaneKind::Tenth:\n    case PaneKind::OBV:")
set(countByObv "kPaneKindCount = static_cast<int>(PaneKind::OBV) + 1;")
set(countByTenth "kPaneKindCount = static_cast<int>(PaneKind::Tenth) + 1;")
expect_failure(no_row ${source} "not handled in switch" ${header} "${nine}" "${ten}")
expect_failure(past_count ${source} "lies past kPaneKindCount" ${header} "${nine}" "${ten}" ${source} "${obvRow}"
               "${sharedRow}")
expect_failure(wrong_row ${source} "carries another kind" ${header} "${nine}\ninline constexpr int ${countByObv}"
               "${ten}\ninline constexpr int ${countByTenth}" ${source} "${obvRow}" "${sharedRow}")
