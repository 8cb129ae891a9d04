void CRCC(WORD W, BIT B) { (void)W; (void)B; }
