# A caller of the day-file import that drops the words finish() returns (the database
# file left untidied) must fail the build (support/compile_failure.cmake).
expect_failure(dropped update/auto_update.cpp "ignoring return value.*finish"
               update/auto_update.cpp "untidied_ = importer.finish();" "importer.finish();")
