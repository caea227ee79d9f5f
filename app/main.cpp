#include "app/HomewardApp.h"

int main(int argc, char** argv) { return homeward::RunHomeward(argc, argv); }
