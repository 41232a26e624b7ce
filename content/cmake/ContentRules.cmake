# Rules that turn the sources under content/ into the data folder. Every rule
# stages its outputs under CONTENT_STAGE by the same relative names the
# program asks for, and records them in the global property
# PLENOVA_CONTENT_FILES so the pack holds exactly what the rules made.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(OGGENC oggenc REQUIRED)

function(_content_record)
  set_property(GLOBAL APPEND PROPERTY PLENOVA_CONTENT_FILES ${ARGN})
endfunction()

# A file used as it is.
function(content_copy relative)
  set(output ${CONTENT_STAGE}/${relative})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${CONTENT_SOURCE}/${relative} ${output}
    DEPENDS ${CONTENT_SOURCE}/${relative}
    COMMENT "Content: ${relative}" VERBATIM)
  _content_record(${relative})
endfunction()

# An SVG drawing rasterised at its own size into a PNG of the given name.
function(content_svg source relative)
  set(output ${CONTENT_STAGE}/${relative})
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RSVG_CONVERT} --format=png --output=${output} ${source}
    DEPENDS ${source}
    COMMENT "Content: ${relative}" VERBATIM)
  _content_record(${relative})
endfunction()

# An SVG drawing made from a template whose @NAME@ fields the arguments
# (NAME=value) fill, then rasterised like any other drawing.
function(content_svg_template template relative)
  set(filled ${CONTENT_WORK}/${relative}.svg)
  foreach(assignment ${ARGN})
    string(FIND "${assignment}" "=" split)
    string(SUBSTRING "${assignment}" 0 ${split} name)
    math(EXPR start "${split} + 1")
    string(SUBSTRING "${assignment}" ${start} -1 value)
    set(${name} "${value}")
  endforeach()
  configure_file(${CONTENT_SOURCE}/${template} ${filled} @ONLY)
  content_svg(${filled} ${relative})
endfunction()

# A drawing of our art generator (tools/artgen) by its name, rasterised like
# any other drawing. INPUTS name the data files it is drawn from, given to
# the generator as --grids and --constants.
function(content_art name relative)
  cmake_parse_arguments(ART "" "GRIDS;CONSTANTS" "" ${ARGN})
  set(drawing ${CONTENT_WORK}/${relative}.svg)
  get_filename_component(folder ${drawing} DIRECTORY)
  set(arguments "")
  set(inputs "")
  if(ART_GRIDS)
    list(APPEND arguments --grids ${ART_GRIDS} --constants ${ART_CONSTANTS})
    list(APPEND inputs ${ART_GRIDS} ${ART_CONSTANTS})
  endif()
  add_custom_command(OUTPUT ${drawing}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND artgen ${name} ${drawing} ${arguments}
    DEPENDS artgen ${inputs}
    COMMENT "Content: drawing ${name}" VERBATIM)
  content_svg(${drawing} ${relative})
endfunction()

# Drawings of the art generator, each rasterised into the folder under its
# own name; and buttons, each made into its four states there.
function(content_art_folder folder)
  foreach(name ${ARGN})
    content_art(${name} ${folder}/${name}.png)
  endforeach()
endfunction()
function(content_art_buttons folder)
  foreach(name ${ARGN})
    content_art_states(${name} ${folder}/${name})
  endforeach()
endfunction()

# The four states of a button drawn by our art generator.
function(content_art_states name prefix)
  set(drawing ${CONTENT_WORK}/${prefix}.svg)
  get_filename_component(folder ${drawing} DIRECTORY)
  add_custom_command(OUTPUT ${drawing}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND artgen ${name} ${drawing}
    DEPENDS artgen
    COMMENT "Content: drawing ${name}" VERBATIM)
  content_button_states(${drawing} ${prefix})
endfunction()

# The four states of a button (prefix + Up, Over, Down, Disabled) from one
# drawing of it.
function(content_button_states source prefix)
  set(picture ${CONTENT_WORK}/${prefix}.png)
  set(outputs "")
  set(relatives "")
  foreach(state Up Over Down Disabled)
    list(APPEND outputs ${CONTENT_STAGE}/${prefix}${state}.png)
    list(APPEND relatives ${prefix}${state}.png)
  endforeach()
  get_filename_component(pictureFolder ${picture} DIRECTORY)
  get_filename_component(stageFolder ${CONTENT_STAGE}/${prefix} DIRECTORY)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pictureFolder} ${stageFolder}
    COMMAND ${RSVG_CONVERT} --format=png --output=${picture} ${source}
    COMMAND buttonstates ${picture} ${CONTENT_STAGE}/${prefix}
    DEPENDS ${source} buttonstates
    COMMENT "Content: ${prefix} button states" VERBATIM)
  _content_record(${relatives})
endfunction()

# An image font baked from a system font: fonts/NAME.txt with its glyph
# sheets. OUTLINE takes a width in pixels and an RRGGBB colour.
function(content_font name)
  cmake_parse_arguments(FONT "BOLD" "FACE;SIZE" "OUTLINE" ${ARGN})
  set(arguments --name ${name} --out ${CONTENT_STAGE}/fonts --face ${FONT_FACE} --size ${FONT_SIZE})
  set(relatives fonts/${name}.txt fonts/${name}.png)
  if(FONT_BOLD)
    list(APPEND arguments --bold)
  endif()
  if(FONT_OUTLINE)
    list(GET FONT_OUTLINE 0 width)
    list(GET FONT_OUTLINE 1 color)
    list(APPEND arguments --outline ${width} --outline-color ${color})
  endif()
  set(outputs "")
  foreach(relative ${relatives})
    list(APPEND outputs ${CONTENT_STAGE}/${relative})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CONTENT_STAGE}/fonts
    COMMAND fontbake ${arguments}
    DEPENDS fontbake
    COMMENT "Content: font ${name}" VERBATIM)
  _content_record(${relatives})
endfunction()

# A sound recipe played by the synthesiser and encoded as Ogg Vorbis. The
# stream's serial number is fixed so the same recipe always gives the same file.
function(content_sound source relative)
  string(REGEX REPLACE "\\.ogg$" ".wav" wave ${CONTENT_WORK}/${relative})
  set(output ${CONTENT_STAGE}/${relative})
  get_filename_component(waveFolder ${wave} DIRECTORY)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${waveFolder} ${folder}
    COMMAND soundsynth ${source} ${wave}
    COMMAND ${OGGENC} --quiet --quality 5 --serial 1 --output ${output} ${wave}
    DEPENDS ${source} soundsynth
    COMMENT "Content: ${relative}" VERBATIM)
  _content_record(${relative})
endfunction()
