quorvia_bench(bench_scan SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_scan.cpp ${CMAKE_CURRENT_SOURCE_DIR}/market_db.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scan_floor.cpp ${CMAKE_CURRENT_SOURCE_DIR}/independent_floor.cpp
  LIBS quorvia_signals_core SQLite::SQLite3)
target_compile_definitions(bench_scan PRIVATE QUORVIA_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
