quorvia_bench(bench_indicators SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_indicators.cpp LIBS quorvia_indicators_core)
