// Screenshots: a page of the framebuffer as a PNG (palette image, 640 x height).
#pragma once

#include <string>

class Framebuffer;

bool writePng(const Framebuffer& fb, int page, const std::string& path);
