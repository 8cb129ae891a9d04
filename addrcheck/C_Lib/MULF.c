void MULF(WORD W, BIT B) { (void)W; (void)B; }
