# The content of the build in PLENOVA_CONTENT_FROM, used by this one: its
# pack is copied beside this build's program, and the tests read its data
# folder and manifest.

set(CONTENT_STAGE ${PLENOVA_CONTENT_FROM}/content/data)
set(CONTENT_MANIFEST ${PLENOVA_CONTENT_FROM}/content/manifest.txt)
set(from_pak ${PLENOVA_CONTENT_FROM}/game/main.pak)
foreach(made ${from_pak} ${CONTENT_STAGE} ${CONTENT_MANIFEST})
  if(NOT EXISTS ${made})
    message(FATAL_ERROR "PLENOVA_CONTENT_FROM: ${made} is missing; build that folder's content first")
  endif()
endforeach()

add_custom_command(OUTPUT ${CONTENT_PAK}
  COMMAND ${CMAKE_COMMAND} -E copy ${from_pak} ${CONTENT_PAK}
  DEPENDS ${from_pak}
  COMMENT "Content: main.pak from ${PLENOVA_CONTENT_FROM}" VERBATIM)
finish_content()
