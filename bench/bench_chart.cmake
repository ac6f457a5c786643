quorvia_bench(bench_chart SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_chart.cpp LIBS quorvia_chart_core)
target_compile_definitions(bench_chart PRIVATE QUORVIA_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
