# Compiles through ccache when the machine has it. The cache lives in one folder
# outside the checkout, so a fresh clone on a machine that already built (CI right
# after a session) reuses its objects. Paths inside the checkout are hashed
# relative to it and the build folder is not hashed, so clones in other folders hit.
option(CARD_CCACHE "Compile through ccache when it is installed" ON)
find_program(CARD_CCACHE_PROGRAM ccache)
if(CARD_CCACHE AND CARD_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  execute_process(COMMAND id -u OUTPUT_VARIABLE card_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(DEFINED ENV{CCACHE_DIR})
    set(card_ccache_dir "$ENV{CCACHE_DIR}")
  elseif(card_uid STREQUAL "0")
    set(card_ccache_dir /var/cache/cardcapture-ccache)
  else()
    set(card_ccache_dir "$ENV{HOME}/.cache/cardcapture-ccache")
  endif()
  set(CARD_CCACHE_DIR "${card_ccache_dir}" CACHE PATH "The compiler cache's folder")
  set(card_launcher /usr/bin/env CCACHE_DIR=${CARD_CCACHE_DIR} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=8G CCACHE_COMPRESS=true ${CARD_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${card_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${card_launcher})
endif()
