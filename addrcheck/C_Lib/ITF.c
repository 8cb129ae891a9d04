void ITF(WORD W, BIT B) { (void)W; (void)B; }
