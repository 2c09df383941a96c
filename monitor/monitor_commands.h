#pragma once

// The commands of the Monitor menu. Each opens and deletes its own windows.
void disassembly_listing();
void fill_memory();
void move_memory();
void memory_dump();
void cycles_counter();
void modify_register();
void modify_memory();
void show_interrupts();
