quorvia_bench(bench_pattern_scan SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_pattern_scan.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/market_db.cpp ${CMAKE_CURRENT_SOURCE_DIR}/pattern_scan_floor.cpp
  LIBS quorvia_patterns_core SQLite::SQLite3)
target_compile_definitions(bench_pattern_scan PRIVATE QUORVIA_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
