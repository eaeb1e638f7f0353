#pragma once
// Needs nothing.
int Count();
