quorvia_bench(bench_indicators SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_indicators.cpp LIBS quorvia_signals_core)
target_compile_definitions(bench_indicators PRIVATE QUORVIA_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
