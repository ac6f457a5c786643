# A kind of stock list, a handling of an unknown stock or a chart mode added without its own
# handling where the lists and the price margin choose by it must fail the build
# (support/compile_failure.cmake).
expect_failure(stock_list chart/stock_lists.cpp "Fourth[^ ]* not handled in switch" chart/stock_lists.h
               "enum class StockListType { WatchList, Industry, AllSecurities };"
               "enum class StockListType { WatchList, Industry, AllSecurities, Fourth };")
expect_failure(unknown_stock chart/query_lists.cpp "Fourth[^ ]* not handled in switch" chart/query_lists.h
               "    RefuseAfterClearing,\n};" "    RefuseAfterClearing,\n    Fourth,\n};")
expect_failure(margin_mode chart/price_margin.cpp "Tenth[^ ]* not handled in switch" chart/chart_mode.h
               "    TakenUp," "    TakenUp,\n    Tenth,")
