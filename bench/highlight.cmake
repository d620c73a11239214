tarnel_add_bench(bench_highlight
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/highlight/highlightbench.cpp
  LIBS tarnel_lexer Qt6::Widgets)
