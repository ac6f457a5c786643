# The day-file generator shared by the import tests and the import benchmark.
include_guard(GLOBAL)
add_library(quorvia_day_file_generator STATIC ${CMAKE_CURRENT_LIST_DIR}/day_file_generator.cpp)
target_link_libraries(quorvia_day_file_generator PUBLIC Qt6::Core PRIVATE Iconv::Iconv)
