# pg_embed_assets(TARGET BASE HEADER FUNCTION FILE...)
#
# Makes the static library TARGET that compiles FILE... into the program, each named by its path
# relative to BASE. FUNCTION (a qualified name declared in HEADER, returning
# `const rt::assets::Table&`) hands the table to the program. Every file is a source and an object
# of its own: editing one recompiles its bytes alone, and the table's source changes only when a
# file is added or removed.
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
  add_library(${target} STATIC ${sources} ${table})
  # The generated sources are long literals; keep the project's warnings off them.
  set_source_files_properties(${sources} ${table} PROPERTIES COMPILE_OPTIONS "-w")
  target_link_libraries(${target} PUBLIC pg_runtime)
endfunction()
