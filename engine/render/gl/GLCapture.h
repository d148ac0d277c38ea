#pragma once
// PNG files of captured frames.
#include <cstdint>
#include <string>
#include <vector>

namespace eng::gl {

// `rgba` holds rows from the bottom, as OpenGL reads them. Each pixel becomes superSize x
// superSize pixels of the file. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, int superSize);

}  // namespace eng::gl
