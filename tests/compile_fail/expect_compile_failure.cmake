# cmake -DCXX=<compiler> -DFB_ROOT=<source> -DSOURCE=<file> -DMESSAGE=<regex> -P this file
# The source must compile with -DWITH_OWN_BIND (so the failure below is not a typo) and must
# fail without it, with MESSAGE in the compiler's output.
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -DWITH_OWN_BIND -I${FB_ROOT} ${SOURCE}
  RESULT_VARIABLE failed ERROR_VARIABLE err)
if(failed)
  message(FATAL_ERROR "the corrected source does not compile:\n${err}")
endif()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${FB_ROOT} ${SOURCE}
  RESULT_VARIABLE failed ERROR_VARIABLE err)
if(NOT failed)
  message(FATAL_ERROR "${SOURCE} compiled, but must not")
endif()
if(NOT err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "${SOURCE} failed for another reason:\n${err}")
endif()
