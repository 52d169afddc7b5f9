# The hardening Debian builds its own packages with: checked string and memory
# functions, a stack protector, and relocations bound at start and then made
# read-only. The checked functions need the optimiser, so a Debug build goes
# without them; -U first drops a compiler's own, other level.
set(korv_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options(-fstack-protector-strong
                    $<${korv_optimised}:-U_FORTIFY_SOURCE> $<${korv_optimised}:-D_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
