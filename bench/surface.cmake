# Benchmarks of the editing surface: replace-all through the prompt path against sed.
tarnel_add_bench(bench_surface_replace
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/surface/replace_bench.cpp
  LIBS tarnel_editctl Qt6::Widgets)

tarnel_add_bench(bench_surface_style
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/surface/style_bench.cpp
  LIBS tarnel_editor Qt6::Widgets)

tarnel_add_bench(bench_surface_findnext
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/surface/findnext_bench.cpp
  LIBS tarnel_editctl Qt6::Widgets)
