void RPCI(WORD W, BIT B) { (void)W; (void)B; }
