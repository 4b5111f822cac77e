# Data generators: each adds its outputs to the program folder build/game/data/ and is
# part of the default build.
set(HOLDEM_HALCYN_DIR ${PROJECT_BINARY_DIR}/game/data/halcyn)
set(HOLDEM_FRAMEWORK_PICS
  ${HOLDEM_HALCYN_DIR}/font.bmp ${HOLDEM_HALCYN_DIR}/fonta.bmp ${HOLDEM_HALCYN_DIR}/fonth.bmp
  ${HOLDEM_HALCYN_DIR}/fontha.bmp ${HOLDEM_HALCYN_DIR}/elem.bmp ${HOLDEM_HALCYN_DIR}/elema.bmp
  ${HOLDEM_HALCYN_DIR}/load0.jpg ${HOLDEM_HALCYN_DIR}/load1.jpg ${HOLDEM_HALCYN_DIR}/logo.bmp
  ${HOLDEM_HALCYN_DIR}/logoa.bmp ${HOLDEM_HALCYN_DIR}/logo2.bmp ${HOLDEM_HALCYN_DIR}/border.bmp)
add_custom_command(OUTPUT ${HOLDEM_FRAMEWORK_PICS}
  COMMAND make_framework_pics ${HOLDEM_HALCYN_DIR}
  DEPENDS make_framework_pics
  COMMENT "Drawing the framework pictures")
add_custom_target(framework_pics ALL DEPENDS ${HOLDEM_FRAMEWORK_PICS})

# The pre-flop strength table. The generator is one file without the game's libraries,
# built optimised and without sanitizers in every build, so the sanitizer build does
# not count its showdowns under the sanitizers.
set_property(TARGET make_pfp PROPERTY LINK_LIBRARIES Threads::Threads)
set_property(TARGET make_pfp PROPERTY COMPILE_OPTIONS -Wall -Wextra -O2)
set_property(TARGET make_pfp PROPERTY LINK_OPTIONS "")
target_include_directories(make_pfp PRIVATE ${PROJECT_SOURCE_DIR})
set(HOLDEM_PFP ${PROJECT_BINARY_DIR}/game/data/pfp.txt)
add_custom_command(OUTPUT ${HOLDEM_PFP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/game/data
  COMMAND make_pfp ${HOLDEM_PFP}
  DEPENDS make_pfp
  COMMENT "Counting the pre-flop strength table")
add_custom_target(pfp_table ALL DEPENDS ${HOLDEM_PFP})

# The seed case base. The game rewrites data/brain.txt at every shut-down, so the tool
# writes it only where no case file exists; it runs in every build and takes no time.
add_custom_target(brain_seed ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/game/data
  COMMAND make_brain ${PROJECT_BINARY_DIR}/game/data/brain.txt
  DEPENDS make_brain
  COMMENT "Seeding the case base where none exists")

# A picture tool drawing into the program folder's pictures: optimised, and without the
# sanitizers' cost in the sanitizer build; `target` is made of its outputs.
function(holdem_picture_tool tool target comment)
  target_compile_options(${tool} PRIVATE -O2)
  if(HOLDEM_SANITIZE)
    target_compile_options(${tool} PRIVATE -fno-sanitize=address,undefined)
  endif()
  add_custom_command(OUTPUT ${ARGN}
    COMMAND ${tool} ${HOLDEM_BILDER_DIR}
    DEPENDS ${tool}
    COMMENT "${comment}")
  add_custom_target(${target} ALL DEPENDS ${ARGN})
endfunction()

# The scene's pictures: nine environments at three texture details, the title background
# and the plates' eye.
set(HOLDEM_BILDER_DIR ${PROJECT_BINARY_DIR}/game/data/bilder)
set(HOLDEM_SCENE_PICS ${HOLDEM_BILDER_DIR}/back.bmp ${HOLDEM_BILDER_DIR}/eye.bmp ${HOLDEM_BILDER_DIR}/eyea.bmp)
foreach(detail 1 2 3)
  foreach(env 1 2 3 4 5 6 7 8 9)
    list(APPEND HOLDEM_SCENE_PICS ${HOLDEM_BILDER_DIR}/${detail}/env${env}/param.txt
         ${HOLDEM_BILDER_DIR}/${detail}/env${env}/tisch.jpg)
  endforeach()
endforeach()
holdem_picture_tool(make_scene_pics scene_pics "Drawing the scene pictures" ${HOLDEM_SCENE_PICS})

# Sound effects (WAV) and the four music tracks (MP3 through lame). The tools use no game
# library and are built optimised without sanitizers in every build, like make_pfp.
set(HOLDEM_SOUND_DIR ${PROJECT_BINARY_DIR}/game/data/sound)
set(HOLDEM_MUSIC_DIR ${PROJECT_BINARY_DIR}/game/data/music)
set(HOLDEM_SOUND_NAMES up down over _leg _sel _zieh _x _cleg _eleg applaus0 applaus1 applaus2
  applaushigh1 applaushigh2 raunen0 raunen1 raunen2 raunen3 mitleid lachen1 lachen2 lachstaun1 lachstaun2)
list(TRANSFORM HOLDEM_SOUND_NAMES PREPEND ${HOLDEM_SOUND_DIR}/ OUTPUT_VARIABLE HOLDEM_SOUND_FILES)
list(TRANSFORM HOLDEM_SOUND_FILES APPEND .wav)
set(HOLDEM_MUSIC_FILES ${HOLDEM_MUSIC_DIR}/11.mp3 ${HOLDEM_MUSIC_DIR}/12.mp3 ${HOLDEM_MUSIC_DIR}/21.mp3
  ${HOLDEM_MUSIC_DIR}/22.mp3)
foreach(tool make_sounds make_music)
  set_property(TARGET ${tool} PROPERTY LINK_LIBRARIES "")
  set_property(TARGET ${tool} PROPERTY COMPILE_OPTIONS -Wall -Wextra -O2)
  set_property(TARGET ${tool} PROPERTY LINK_OPTIONS "")
  target_include_directories(${tool} PRIVATE ${PROJECT_SOURCE_DIR})
endforeach()
add_custom_command(OUTPUT ${HOLDEM_SOUND_FILES}
  COMMAND make_sounds ${HOLDEM_SOUND_DIR}
  DEPENDS make_sounds
  COMMENT "Synthesising the sound effects")
add_custom_command(OUTPUT ${HOLDEM_MUSIC_FILES}
  COMMAND make_music ${HOLDEM_MUSIC_DIR}
  DEPENDS make_music
  COMMENT "Synthesising and encoding the music")
add_custom_target(sounds ALL DEPENDS ${HOLDEM_SOUND_FILES} ${HOLDEM_MUSIC_FILES})

# The chip, coin and button atlases at three texture details.
set(HOLDEM_CHIP_PICS "")
foreach(detail 1 2 3)
  foreach(name chips chipk _echips _echipk chips2 chipk2)
    list(APPEND HOLDEM_CHIP_PICS ${HOLDEM_BILDER_DIR}/${detail}/${name}.jpg)
  endforeach()
endforeach()
holdem_picture_tool(make_chip_pics chip_pics "Drawing the chip pictures" ${HOLDEM_CHIP_PICS})

# The card sheets, backs and the plain face for the three texture details.
set(HOLDEM_CARD_PICS)
foreach(detail 1 2 3)
  foreach(pic kb0 kb1 kbp qj h0 h1 h2 hr0 hr1 hr2 s0)
    list(APPEND HOLDEM_CARD_PICS ${HOLDEM_BILDER_DIR}/${detail}/${pic}.jpg)
  endforeach()
endforeach()
holdem_picture_tool(make_card_pics card_pics "Drawing the card pictures" ${HOLDEM_CARD_PICS})

# The menus' pictures: the title picture and the round logo, with their masks.
set(HOLDEM_MENU_PICS ${HOLDEM_BILDER_DIR}/titel.bmp ${HOLDEM_BILDER_DIR}/titela.bmp ${HOLDEM_BILDER_DIR}/logo2.jpg
    ${HOLDEM_BILDER_DIR}/logo2a.bmp)
holdem_picture_tool(make_menu_pics menu_pics "Drawing the menu pictures" ${HOLDEM_MENU_PICS})

# The tournament simulator's outcome statistics, made where missing by the computer
# players' fast self-play on the pre-flop table and the case base. The sanitizer build
# copies the normal build's file where there is one instead of playing under the
# sanitizers.
set(HOLDEM_SIM_STATS ${PROJECT_BINARY_DIR}/game/data/sim.txt)
set(HOLDEM_SIM_STATS_FROM "" CACHE FILEPATH "An existing data/sim.txt the build copies instead of making its own")
if(HOLDEM_SANITIZE AND NOT HOLDEM_SIM_STATS_FROM)
  set(HOLDEM_SIM_STATS_FROM ${PROJECT_SOURCE_DIR}/build/game/data/sim.txt)
endif()
add_custom_command(OUTPUT ${HOLDEM_SIM_STATS}
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:selfplay> -DFOLDER=${PROJECT_BINARY_DIR}/game
          -DOUT=${HOLDEM_SIM_STATS} -DCOPY_FROM=${HOLDEM_SIM_STATS_FROM}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/sim_stats.cmake
  COMMENT "Playing the outcome statistics for the tournament simulator")
add_custom_target(sim_stats ALL DEPENDS ${HOLDEM_SIM_STATS})
add_dependencies(sim_stats selfplay pfp_table brain_seed)

# The speech of the four voices: every phrase of assets/speech/<v>/codes.txt spoken by
# espeak-ng, and the tables in Windows-1252, in data/sound/<v>/. The tool's own work is
# small; it is built optimised and without the sanitizers' cost like the picture tools.
set(HOLDEM_SPEECH_TABLES)
set(HOLDEM_SPEECH_SOURCES)
foreach(voice 1 2 4 5)
  list(APPEND HOLDEM_SPEECH_TABLES ${HOLDEM_SOUND_DIR}/${voice}/codes.txt)
  list(APPEND HOLDEM_SPEECH_SOURCES ${PROJECT_SOURCE_DIR}/assets/speech/${voice}/codes.txt)
endforeach()
target_compile_options(make_speech PRIVATE -O2)
if(HOLDEM_SANITIZE)
  target_compile_options(make_speech PRIVATE -fno-sanitize=address,undefined)
endif()
add_custom_command(OUTPUT ${HOLDEM_SPEECH_TABLES}
  COMMAND make_speech ${PROJECT_SOURCE_DIR}/assets/speech ${PROJECT_BINARY_DIR}/game
  DEPENDS make_speech ${HOLDEM_SPEECH_SOURCES}
  COMMENT "Speaking the phrases of the four voices")
add_custom_target(speech ALL DEPENDS ${HOLDEM_SPEECH_TABLES})

# The tutorial's data in data/help/: the prepared situation its script loads and the
# snapshots chapters III and IV start from, made by a headless run of the whole script
# through the shell and the engine, which also checks the script. The sanitizer build
# copies the normal build's files where they are up to date instead of running it under
# the sanitizers.
set(HOLDEM_TUTORIAL_FILES)
foreach(game tl1 tut77 tut160)
  list(APPEND HOLDEM_TUTORIAL_FILES ${game}.pok ${game}._pok)
endforeach()
set(HOLDEM_TUTORIAL_DATA)
foreach(f ${HOLDEM_TUTORIAL_FILES})
  list(APPEND HOLDEM_TUTORIAL_DATA ${PROJECT_BINARY_DIR}/game/data/help/${f})
endforeach()
set(HOLDEM_TUTORIAL_FROM "" CACHE PATH "A data/help folder with the tutorial's data the build copies instead of making its own")
if(HOLDEM_SANITIZE AND NOT HOLDEM_TUTORIAL_FROM)
  set(HOLDEM_TUTORIAL_FROM ${PROJECT_SOURCE_DIR}/build/game/data/help)
endif()
add_custom_command(OUTPUT ${HOLDEM_TUTORIAL_DATA}
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:make_tutorial> -DSOURCES=${PROJECT_SOURCE_DIR}/assets/help
          -DPROGRAM=${PROJECT_BINARY_DIR}/game -DGAMES=tl1,tut77,tut160 -DCOPY_FROM=${HOLDEM_TUTORIAL_FROM}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tutorial_data.cmake
  DEPENDS make_tutorial ${PROJECT_SOURCE_DIR}/assets/help/tutorial.txt ${PROJECT_SOURCE_DIR}/assets/help/poker.txt
          ${PROJECT_SOURCE_DIR}/assets/help/pokeri.txt ${CMAKE_CURRENT_SOURCE_DIR}/tutorial_data.cmake
  COMMENT "Running the tutorial headless for its situation and snapshots")
add_custom_target(tutorial_data ALL DEPENDS ${HOLDEM_TUTORIAL_DATA})
add_dependencies(tutorial_data card_pics chip_pics scene_pics speech)
