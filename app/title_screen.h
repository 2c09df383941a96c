#pragma once

// The two start-up boxes: the title for 4 seconds, the version for 2.
void title_screen();
