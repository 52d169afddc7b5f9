# KORV_SANITIZE: every target, the RampSlide library loaded at run time
# included, built and linked with AddressSanitizer (leak checking with it)
# and UndefinedBehaviorSanitizer; the first report ends the program.
option(KORV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KORV_SANITIZE)
  set(korv_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${korv_sanitize_flags} -fno-omit-frame-pointer)
  add_link_options(${korv_sanitize_flags})
  # The fortified functions would be checked twice and hide ASan's reports.
  add_compile_options(-U_FORTIFY_SOURCE)
endif()
