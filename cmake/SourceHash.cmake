# shine_source_hash(TARGET NAME HEADER SOURCES...): TARGET can include "HEADER", which defines NAME as a hash of
# SOURCES and is remade whenever one of them changes.
function(shine_source_hash target name header)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/${header})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DNAME=${name}" "-DSOURCES=${ARGN}"
            -P ${CMAKE_SOURCE_DIR}/cmake/source_hash.cmake
    DEPENDS ${ARGN} ${CMAKE_SOURCE_DIR}/cmake/source_hash.cmake
    COMMENT "Hashing the sources of ${name}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
