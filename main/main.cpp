/*
 * Hands over to run_program, whose result becomes the exit status.
 */
#include "main/console.h"

int main() { return quor::run_program(); }
