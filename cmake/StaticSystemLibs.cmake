# Static system libraries for programs whose start-up cost counts.
#
# Every shared library a process loads costs it the dynamic loader's mapping,
# relocation and symbol look-ups, and on a virtual machine the page faults
# that go with them: for cardscan that was more CPU than decoding its photo.
# A program opts in with
#   set_target_properties(prog PROPERTIES CARD_STATIC_SYSTEM_LIBS ON)
# and then links the archives of the system libraries listed through
# card_system_lib (libstdc++ and libgcc too); every other program keeps the
# shared ones, so test binaries stay small and quick to link.

# card_system_lib(VAR SHARED_TARGET archive...)
# Sets VAR to a link item: SHARED_TARGET, or for a program that opts in the
# archives lib<archive>.a in link order (each before what it uses). Without
# every archive installed the shared library serves everyone.
function(card_system_lib var shared)
  string(MAKE_C_IDENTIFIER "card_static_${shared}" name)
  if(NOT TARGET ${name})
    set(paths)
    foreach(archive IN LISTS ARGN)
      find_library(CARD_ARCHIVE_${archive} NAMES lib${archive}.a)
      if(NOT CARD_ARCHIVE_${archive})
        set(${var} ${shared} PARENT_SCOPE)
        return()
      endif()
      list(APPEND paths ${CARD_ARCHIVE_${archive}})
    endforeach()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES
                          "${paths};Threads::Threads;${CMAKE_DL_LIBS};m")
  endif()
  set(${var} "$<IF:$<BOOL:$<TARGET_PROPERTY:CARD_STATIC_SYSTEM_LIBS>>,${name},${shared}>" PARENT_SCOPE)
endfunction()

# card_static_system_libs(TARGET): TARGET links the archives, libstdc++ and
# libgcc included. Sanitizer builds keep the shared libraries, which their
# run-time libraries expect.
function(card_static_system_libs target)
  if(CARD_SANITIZE OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    return()
  endif()
  set_target_properties(${target} PROPERTIES CARD_STATIC_SYSTEM_LIBS ON)
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
endfunction()
