void CACI(WORD W, BIT B) { (void)W; (void)B; }
