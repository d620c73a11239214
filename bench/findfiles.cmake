# Benchmarks of find in files: walking a folder tree by name and by content, against find and grep.
tarnel_add_bench(bench_findfiles_search
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/findfiles/search_bench.cpp
  LIBS tarnel_engine_findfiles)
