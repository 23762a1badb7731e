# The hardening Debian builds its packages with (what `dpkg-buildflags`
# gives with hardening=+all): fortified libc calls, stack protector, format
# checks, and a read-only relocation table resolved at start (relro, now).
# PIE is the compiler's default on Debian.
#
# Left out of sanitizer and fuzzing builds: _FORTIFY_SOURCE replaces the
# very calls ASan intercepts, and those builds never become a package.
if(NOT LUMITAG_HARDENING OR LUMITAG_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  return()
endif()
# glibc warns about _FORTIFY_SOURCE without optimisation, so a Debug build
# goes without it.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)
