#pragma once

// The commands of the File menu; each owns the boxes it opens.
void load_program();
void save_program();
void save_machine_state();
void restore_machine_state();
void change_directory();
