// stb_truetype's declarations (Debian's libstb-dev); StbTrueType.cpp holds its one implementation.
#pragma once
#include <stb/stb_truetype.h>
