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
