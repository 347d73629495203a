// Counts every allocation of the program (operator new is replaced), so a
// benchmark can show that its hot path allocates nothing.
#pragma once

long AllocationCount();
