# The hardening Debian builds its own packages with: checked string and memory
# functions, a stack protector, and relocations bound at start and then made
# read-only. The checked functions need the optimiser, so a Debug build goes
# without them; -U first drops a compiler's own, other level.
include(CheckCXXCompilerFlag)
set(korv_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options(-fstack-protector-strong
                    $<${korv_optimised}:-U_FORTIFY_SOURCE> $<${korv_optimised}:-D_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Bounds checks in the standard library's containers and iterators, in every
# build: the package is made from the same build the tests run on, and the
# checks cost little next to the serial line.
add_compile_definitions(_GLIBCXX_ASSERTIONS)

# A stack probed page by page, so a large frame cannot jump over the guard
# page, and Intel's control-flow marks on indirect branches and returns.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "korv_has${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    add_compile_options($<${korv_optimised}:${flag}>)
  endif()
endforeach()
