#pragma once

// Marks what libkestar.so offers to its hosts. Everything else is hidden.
#define KESTAR_API __attribute__((visibility("default")))
