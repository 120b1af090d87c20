# Applied per target through potion_warnings so third-party headers stay quiet.
add_library(potion_warnings INTERFACE)
target_compile_options(potion_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
if(POTION_WERROR)
  target_compile_options(potion_warnings INTERFACE -Werror)
endif()
