include(${PROJECT_SOURCE_DIR}/tests/update/day_file_generator.cmake)
quorvia_bench(bench_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_import.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/import_floor.cpp
  LIBS quorvia_update_core quorvia_day_file_generator SQLite::SQLite3)
target_compile_definitions(bench_import PRIVATE QUORVIA_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
