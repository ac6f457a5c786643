# A chart mode, a kind of shape or an edit button added without its own handling in the
# drawing tools must fail the build (support/compile_failure.cmake).
set(tools waves/drawing_tools.cpp)
# A mode the tools take as theirs, with no handling of its own in the mouse's handlers.
expect_failure(chart_mode ${tools} "Tenth[^ ]* not handled in switch" chart/chart_mode.h "    TakenUp,"
               "    Tenth,\n    TakenUp," ${tools} "    case ChartMode::TakenUp: return true;"
               "    case ChartMode::Tenth:\n    case ChartMode::TakenUp: return true;")
# A kind drawn and stored as a triangle, but not moved, followed, hovered or taken up.
set(shapes "enum class Shape { Line, Rect, Tri };")
expect_failure(shape ${tools} "Fourth[^ ]* not handled in switch" waves/drawing_tools.h "${shapes}"
               "enum class Shape { Line, Rect, Fourth, Tri };"
               ${tools} "    case Shape::Tri:\n        store_.CurrentTri" "    case Shape::Fourth:\n    case Shape::Tri:\n        store_.CurrentTri"
               ${tools} "    case Shape::Tri: tri_ = {double(x)" "    case Shape::Fourth:\n    case Shape::Tri: tri_ = {double(x)"
               ${tools} "    case Shape::Tri:\n        store_.TriList" "    case Shape::Fourth:\n    case Shape::Tri:\n        store_.TriList")
# A kind handled as a triangle everywhere, after the last one counted.
expect_failure(shape_past_count ${tools} "lies past kShapeKindCount" waves/drawing_tools.h "${shapes}"
               "enum class Shape { Line, Rect, Tri, Fourth };" ${tools} "case Shape::Tri:"
               "case Shape::Fourth:\n    case Shape::Tri:")
expect_failure(edit_button ${tools} "Turn[^ ]* not handled in switch" waves/drawing_tools.h
               "enum class EditButton { None, Cut, Size, Move };" "enum class EditButton { None, Cut, Size, Move, Turn };")
