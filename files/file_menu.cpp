#include "files/file_menu.h"

void file_menu() {}
