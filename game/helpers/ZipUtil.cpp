/*
 * Accepts the archive calls and ignores their arguments, touching no files.
 */
#include "game/helpers/ZipUtil.h"

void ZipUtil::Unzip(std::string_view, std::string_view) {}

void ZipUtil::Zip(std::string_view, std::span<const std::string>) {}

void ZipUtil::ZipDirectoryContents(std::string_view, std::string_view) {}
