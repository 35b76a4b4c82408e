# The hardening Debian builds its packages with: position-independent programs, checked
# copies and formats, stack canaries and probes, control-flow landing pads, and
# relocations made read-only before the program starts. The sanitizer build goes
# without: the sanitizers intercept the very functions fortification swaps in.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

if(PELLUCID_SANITIZE)
  return()
endif()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Fortification works on what the optimiser can see; without it glibc warns and gives up.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)

# Not every target has stack-clash probes or control-flow landing pads; where the
# compiler lacks one, the build goes on without it.
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "PELLUCID_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()

check_linker_flag(CXX "LINKER:-z,relro,-z,now" PELLUCID_HAS_RELRO_NOW)
if(PELLUCID_HAS_RELRO_NOW)
  add_link_options(LINKER:-z,relro,-z,now)
endif()
