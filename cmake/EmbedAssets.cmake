# pg_embed_assets(TARGET BASE HEADER FUNCTION FILE...)
#
# Makes the static library TARGET that compiles FILE... into the program, each named by its path
# relative to BASE. FUNCTION (a qualified name declared in HEADER, returning
# `const rt::assets::Table&`) hands the table to the program. Every file is a source and an object
# of its own: editing one recompiles its bytes alone, and the table's source changes only when a
# file is added or removed.
#
# The bytes are also the object library TARGET_bytes, and the table alone the static library
# TARGET_table, so that the bytes can go into a shared library that several programs link
# (pg_shared_assets) while each program keeps its own table.
function(pg_embed_assets target base header function)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(sources "")
  set(names "")
  foreach(file ${ARGN})
    file(RELATIVE_PATH name ${base} ${file})
    set(source ${dir}/${name}.cpp)
    add_custom_command(
      OUTPUT ${source}
      COMMAND pg-embed asset ${source} ${name} ${file}
      DEPENDS pg-embed ${file}
      COMMENT "Embedding ${name}"
      VERBATIM)
    list(APPEND sources ${source})
    list(APPEND names ${name})
  endforeach()
  set(table ${dir}/table.cpp)
  add_custom_command(
    OUTPUT ${table}
    COMMAND pg-embed table ${table} ${header} ${function} ${names}
    DEPENDS pg-embed
    COMMENT "Listing the assets of ${target}"
    VERBATIM)
  # The generated sources are long literals; keep the project's warnings off them.
  set_source_files_properties(${sources} ${table} PROPERTIES COMPILE_OPTIONS "-w")
  add_library(${target}_bytes OBJECT ${sources})
  set_target_properties(${target}_bytes PROPERTIES POSITION_INDEPENDENT_CODE ON)
  add_library(${target}_table STATIC ${table})
  target_link_libraries(${target}_table PUBLIC pg_runtime)
  add_library(${target} STATIC ${table} $<TARGET_OBJECTS:${target}_bytes>)
  target_link_libraries(${target} PUBLIC pg_runtime)
endfunction()

# pg_shared_assets(TARGET EMBEDDED...)
#
# Makes the shared library TARGET that holds the bytes of the embedded asset libraries
# EMBEDDED... (made by pg_embed_assets) once for every program that links it; a program links
# TARGET and each EMBEDDED_table. It holds data only: no code that runs.
function(pg_shared_assets target)
  set(objects "")
  set(tables "")
  foreach(embedded ${ARGN})
    list(APPEND objects $<TARGET_OBJECTS:${embedded}_bytes>)
    list(APPEND tables ${embedded}_table)
  endforeach()
  add_library(${target} SHARED ${objects})
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  # Each table refers to bytes of the library, which comes after it on the link line.
  foreach(table ${tables})
    target_link_libraries(${table} PUBLIC ${target})
  endforeach()
  add_library(${target}_linked INTERFACE)
  target_link_libraries(${target}_linked INTERFACE ${tables})
endfunction()
