void DSF32(WORD W, BIT B) { (void)W; (void)B; }
