#pragma once

// The File menu: program images, machine-state files, working directory.
void file_menu();
