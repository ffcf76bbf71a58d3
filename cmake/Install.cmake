# SPDX-FileCopyrightText: 2026 The Quillmere developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every install rule names the component it belongs to; cmake/Packaging.cmake
# makes one Debian package of each:
#   QUILLMERE_CLI_COMPONENT     quillmere-cli: the command-line programs and
#                               what they read (the shipped catalogue, the
#                               command line's translations)
#   QUILLMERE_WINDOW_COMPONENT  quillmere: the wizard, its menu entry, icons,
#                               metadata and translations
# A rule without a component would end up in neither package.
set(QUILLMERE_CLI_COMPONENT cli)
set(QUILLMERE_WINDOW_COMPONENT window)

# quillmere_install_programs(<component> <target>...)
# Installs programs into bin/. An install that strips (cmake --install
# --strip, and CPack) also drops the compiler's .comment and .note sections,
# as Debian's own tools do, so what is left is the code and what loads it.
function(quillmere_install_programs component)
  install(TARGETS ${ARGN} DESTINATION bin COMPONENT ${component})
  foreach(target IN LISTS ARGN)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:${target}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()" COMPONENT ${component})
  endforeach()
endfunction()

# quillmere_install_man_pages(<component> [LANGUAGE <language>] <page>...)
# Installs docs/<page>.1 into share/man/man1 (with LANGUAGE, the translated
# docs/<language>/<page>.1 into share/man/<language>/man1), compressed as
# Debian keeps manual pages (gzip -9n: no name or time inside, so every build
# gives the same bytes), with the project's version on its title line.
function(quillmere_install_man_pages component)
  cmake_parse_arguments(MAN "" "LANGUAGE" "" ${ARGN})
  set(language_dir)
  set(suffix)
  if(MAN_LANGUAGE)
    set(language_dir ${MAN_LANGUAGE}/)
    set(suffix _${MAN_LANGUAGE})
  endif()
  set(outputs)
  foreach(page IN LISTS MAN_UNPARSED_ARGUMENTS)
    set(source ${PROJECT_SOURCE_DIR}/docs/${language_dir}${page}.1)
    set(page_file ${PROJECT_BINARY_DIR}/man/${language_dir}${page}.1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    string(REGEX REPLACE "\"Quillmere [0-9.]+\"" "\"Quillmere ${PROJECT_VERSION}\"" text "${text}")
    # Written only when it changed, so a new configure rebuilds nothing.
    set(old_text)
    if(EXISTS ${page_file})
      file(READ ${page_file} old_text)
    endif()
    if(NOT old_text STREQUAL text)
      file(WRITE ${page_file} "${text}")
    endif()
    add_custom_command(OUTPUT ${page_file}.gz
      COMMAND gzip -9nkf ${page_file}
      DEPENDS ${page_file}
      COMMENT "Compressing the manual page ${language_dir}${page}.1" VERBATIM)
    list(APPEND outputs ${page_file}.gz)
  endforeach()
  add_custom_target(man_pages_${component}${suffix} ALL DEPENDS ${outputs})
  install(FILES ${outputs} DESTINATION share/man/${language_dir}man1 COMPONENT ${component})
endfunction()
