# Run by cpack after it made the packages (CPACK_POST_BUILD_SCRIPTS): packs each again with
# dpkg-deb so that two builds of one commit give the same bytes. Every file gets the time of the
# commit (SOURCE_DATE_EPOCH, taken from the commit when the build was configured unless the
# environment gives it), owners are root, and the members come in a fixed order.
#
# CPack also adds an ldconfig call to a package with a library anywhere below /usr/lib; the
# guide's library is private (/usr/lib/pilgrim-guide, found through the programs' run path), so
# maintainer scripts that do nothing but that are left out.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  set(epoch ${CPACK_PG_SOURCE_DATE_EPOCH})
endif()
foreach(deb ${CPACK_PACKAGE_FILES})
  get_filename_component(name ${deb} NAME_WE)
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/reproducible/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  foreach(script postinst postrm)
    set(file ${tree}/DEBIAN/${script})
    if(EXISTS ${file})
      file(READ ${file} text)
      string(REGEX REPLACE "#!/bin/sh|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\n]"
                           "" rest "${text}")
      if(rest STREQUAL "")
        file(REMOVE ${file})
      endif()
    endif()
  endforeach()
  execute_process(COMMAND find ${tree} -exec touch --no-dereference --date=@${epoch} {} +
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
            dpkg-deb --root-owner-group -Zxz -z9 --build ${tree} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
