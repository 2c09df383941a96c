#pragma once
// Makes the pad that keys are read through; part of console_attach.
void attach_keyboard();
