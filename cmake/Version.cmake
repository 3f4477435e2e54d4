# One version number, the project's, for the about box, the tools' --version and the package. Only the
# targets that show it see the generated header, so a new number rebuilds only them.
configure_file(${PROJECT_SOURCE_DIR}/cmake/TalurVersion.h.in ${PROJECT_BINARY_DIR}/generated/TalurVersion.h @ONLY)
foreach(target talur_shell talur-batch talur-admin)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
endforeach()
