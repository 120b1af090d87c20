# Applied per target through potion_warnings so third-party headers stay quiet. Warnings are errors
# in the presets CI builds (debug, asan); the release build that players run only reports them.
add_library(potion_warnings INTERFACE)
target_compile_options(potion_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
# GCC 12 reports -Wrestrict inside libstdc++'s string concatenation at -O2 and above (a known false
# positive of that release).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(potion_warnings INTERFACE -Wno-restrict)
endif()
if(POTION_WERROR)
  target_compile_options(potion_warnings INTERFACE -Werror)
endif()
