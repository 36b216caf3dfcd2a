#pragma once

// The processors this process may run on: the ones its CPU affinity allows where the system tells
// (Linux: a game started under taskset, or in a container limited to two cores, counts two), else
// every processor SDL counts. At least 1.
unsigned CountUsableProcessors();
